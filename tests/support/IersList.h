#pragma once

#include <string_view>

namespace orbivane::testing_support {

// A leap-second list in the IERS form, cut to the changes from 1980 on,
// expiring on 2026-06-28 as the one of Debian's tzdata 2025b does.
inline constexpr std::string_view IersList =
    "#\tUpdated through IERS Bulletin C\n"
    "#$\t 3945196800\n"
    "#@\t 3991593600\n"
    "#\n"
    "2524521600\t19\t# 1 Jan 1980\n"
    "2571782400      20      # 1 Jul 1981\n"
    "3124137600\t32\t# 1 Jan 1999\n"
    "3345062400\t33\t# 1 Jan 2006\n"
    "3439756800\t34\t# 1 Jan 2009\n"
    "3550089600\t35\t# 1 Jul 2012\n"
    "3644697600\t36\t# 1 Jul 2015\n"
    "3692217600\t37\t# 1 Jan 2017\n"
    "#h\t49db2447 571e5e1b 2f002a53 9c8da8e4 39b8e49e\n";

}  // namespace orbivane::testing_support
