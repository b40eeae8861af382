// The password cipher: one configuration value between its plain and its
// enciphered form.
//
// Both calls read a NUL-terminated text of at most PW_DATA_MAX_TEXT
// characters and write a NUL-terminated text into `out`, a buffer of
// PW_DATA_BUF_SIZE bytes. They answer 0 on success; on any failure (null
// argument, text too long, result too long for the buffer, no key, a value
// that was not enciphered under this phone's key) they answer non-zero and
// leave `out` zeroed.
//
// The enciphered form is base64 of nonce, cipher text and tag (AES-256-GCM),
// so a plain value of up to PW_DATA_MAX_PLAIN characters fits the buffer. The
// key is 32 random bytes kept as hex in the phone file PW_CIPHER_KEY_FILE
// (mode 0600); the first encipherment on a phone without one makes it.
#pragma once

#define PW_DATA_BUF_SIZE 160
#define PW_DATA_MAX_TEXT (PW_DATA_BUF_SIZE - 1)
#define PW_DATA_MAX_PLAIN 89
#define PW_CIPHER_KEY_FILE "/config/.pw_cipher.key"

int pw_data_encrypt(const char* in, char* out);
int pw_data_decrypt(const char* in, char* out);
