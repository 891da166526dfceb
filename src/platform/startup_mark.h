/*
 * Prints a labelled moment to stderr in milliseconds of the monotonic clock.
 */
#pragma once
#include <cstdio>
#include <ctime>
inline void startupMark(const char* what) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "MARK %.3f %s\n", t.tv_sec * 1000.0 + t.tv_nsec / 1e6, what);
}
