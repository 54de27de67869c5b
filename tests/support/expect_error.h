#pragma once
// EXPECT_THROW_MSG(statement, Type, "message"): the statement throws a Type (a
// subclass of it passes too) and what() equals the message. One helper so every test checks
// the user-visible error text the same way.
#include <gtest/gtest.h>
#include <string>

#define EXPECT_THROW_MSG(statement, Type, message)                                   \
    do {                                                                             \
        bool caught_ = false;                                                        \
        try {                                                                        \
            statement;                                                               \
        } catch (const Type& e_) {                                                   \
            caught_ = true;                                                          \
            EXPECT_EQ(std::string(message), std::string(e_.what()))                  \
                << "  for: " #statement;                                             \
        } catch (const std::exception& e_) {                                         \
            caught_ = true;                                                          \
            ADD_FAILURE() << #statement " threw the wrong type, message: " << e_.what(); \
        }                                                                            \
        if (!caught_) ADD_FAILURE() << #statement " did not throw " #Type;          \
    } while (0)
