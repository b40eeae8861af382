// Basic scalar types of the base framework.
#pragma once
#include <cstddef>
#include <cstdint>

// On the phone's 32-bit processor these are 32 bits wide; here they are as
// wide as a pointer, because timer ids are the addresses of members.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef unsigned int UINT;
typedef int BOOL;
typedef uintptr_t UINT_PTR;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
