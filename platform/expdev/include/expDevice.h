// The expansion-port character device: open, blocking reads of event records,
// control requests and close, with the usual descriptor conventions
// (a negative descriptor is an error; 0 is a valid descriptor).
#pragma once
#include <cstddef>

int expdev_open(const char* path, int flags);
int expdev_close(int fd);
// Blocks until one record is available; the number of bytes read, or -1 with
// errno set (ENODEV once the device has gone, EBADF for a closed descriptor).
long expdev_read(int fd, void* buffer, size_t size);
// The request's result; -1 with errno set on failure.
int expdev_ioctl(int fd, unsigned long request, void* argument);
