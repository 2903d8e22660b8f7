#pragma once

// Every installed header reaches this before any code of its own (a header that includes nothing
// else of the framework includes it first), so that a host compiled as an older C++ is told what it
// needs before the errors of everything that uses C++20.
#if __cplusplus < 202002L
#error "The framework needs C++20: compile the host with -std=c++20 (the CMake package's targets ask for it)."
#endif
