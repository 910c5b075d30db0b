// Included before every source of the shipped programs (built without exceptions): the library's
// error messages would only be handed to the routines in no_exceptions.cpp, which never show
// them, and a copy of each was kept in every file that used a string or a vector (7 KB of the
// stub). The library marks them for translation with __N; they all become "".
#pragma once

#include <bits/c++config.h>

// Some of them are formats of the library's own, which the compiler checks: an empty format is
// what is meant here.
#pragma GCC diagnostic ignored "-Wformat-zero-length"

#undef __N
#define __N(msgid) ("")
