/*
 * Stops a fuzz run at the first false condition, after writing the condition's text and line
 * number to stderr.
 */
#pragma once
// CHECK(cond): a fuzz target's assertion; aborting is what libFuzzer reports.
#include <cstdio>
#include <cstdlib>

// The do/while makes the macro a single statement, so it fits an unbraced if; cond is evaluated
// once.
#define CHECK(cond)                                                                    \
    do {                                                                               \
        if (!(cond)) {                                                                 \
            std::fprintf(stderr, "check failed: %s (line %d)\n", #cond, __LINE__);    \
            std::abort();                                                              \
        }                                                                              \
    } while (0)
