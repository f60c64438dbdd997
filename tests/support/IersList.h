#pragma once

#include <string_view>

namespace orbivane::testing_support {

// The IERS leap-second list as Debian's tzdata 2025b installs it, without
// its comments: updated 2025-07-07, expiring 2026-06-28, with its hash.
inline constexpr std::string_view IersList =
    "#$\t3960835200\n"
    "#@\t3991593600\n"
    "2272060800      10      # 1 Jan 1972\n"
    "2287785600      11      # 1 Jul 1972\n"
    "2303683200      12      # 1 Jan 1973\n"
    "2335219200      13      # 1 Jan 1974\n"
    "2366755200      14      # 1 Jan 1975\n"
    "2398291200      15      # 1 Jan 1976\n"
    "2429913600      16      # 1 Jan 1977\n"
    "2461449600      17      # 1 Jan 1978\n"
    "2492985600      18      # 1 Jan 1979\n"
    "2524521600      19      # 1 Jan 1980\n"
    "2571782400      20      # 1 Jul 1981\n"
    "2603318400      21      # 1 Jul 1982\n"
    "2634854400      22      # 1 Jul 1983\n"
    "2698012800      23      # 1 Jul 1985\n"
    "2776982400      24      # 1 Jan 1988\n"
    "2840140800      25      # 1 Jan 1990\n"
    "2871676800      26      # 1 Jan 1991\n"
    "2918937600      27      # 1 Jul 1992\n"
    "2950473600      28      # 1 Jul 1993\n"
    "2982009600      29      # 1 Jul 1994\n"
    "3029443200      30      # 1 Jan 1996\n"
    "3076704000      31      # 1 Jul 1997\n"
    "3124137600      32      # 1 Jan 1999\n"
    "3345062400      33      # 1 Jan 2006\n"
    "3439756800      34      # 1 Jan 2009\n"
    "3550089600      35      # 1 Jul 2012\n"
    "3644697600      36      # 1 Jul 2015\n"
    "3692217600      37      # 1 Jan 2017\n"
    "#h\t49db2447 571e5e1b 2f002a53 9c8da8e4 39b8e49e\n";

}  // namespace orbivane::testing_support
