// What the incremental searches keep of a row beside the key it matched:
// the bytes that follow the key wherever it stands in the row's texts. A
// key one byte longer can only match a row whose bit for that byte is set,
// so a narrowing key rules most rows out without reading them.
#pragma once

namespace NS_DIRECTORY {

// One bit per ASCII byte; every byte from 127 on shares the last bit (a
// set bit only says the byte may follow).
struct SearchKeyFollow {
    unsigned long long low = 0;
    unsigned long long high = 0;

    void Add(unsigned char byte) {
        if (byte > 127) byte = 127;
        if (byte < 64) {
            low |= 1ull << byte;
        } else {
            high |= 1ull << (byte - 64);
        }
    }
    bool Has(unsigned char byte) const {
        if (byte > 127) byte = 127;
        return byte < 64 ? (low >> byte) & 1 : (high >> (byte - 64)) & 1;
    }
    // Nothing known: every byte may follow.
    void SetAll() { low = high = ~0ull; }
};

}  // namespace NS_DIRECTORY
