// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The cases of the parameterised tests carry a name: it names each case's
// test and stands for the case wherever gtest prints it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// For the fourth argument of INSTANTIATE_TEST_SUITE_P: a case's test is
// named by the case's name.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};

namespace case_names {

// Prints a case as its name. gtest prints a value by the stream operator
// found beside its type, so a file brings this one in with
// "using case_names::operator<<;" into the namespace of its cases. A case
// printed otherwise has a PrintTo of its own, which gtest takes first.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(os << c.name)
{
    return os << c.name;
}

} // namespace case_names
