// The two rod tables the sessions print, in one copy: choice 15 from 5.7 to
// 6.2 by 0.1 and choice 20 from 1.5 to 1.8 by 0.05, both with a stroke of
// 3.48, each with the answers that give it.
#pragma once

#include <string>

namespace torvel::testing {

// Holds canned answers for two menu choices and the exact text each must print, ready to feed to
// the program and compare. Each table is its header string with the rows appended at start-up, and
// the headers can also be used alone where only the heading matters. Being inline, each constant
// is one object however many test files include it. The headers must stay defined above the tables
// that read them, since that order gets them initialised first.
inline const std::string rod_ratio_headers =
    "Rod Stroke            Stroke                     Rod\n"
    "   Ratio                                        Length\n";
inline const std::string rod_length_headers =
    "Rod Length            Stroke                 Rod Stroke\n"
    "  Needed                                        Ratio\n";

// First length, last length, step, stroke; both ends get a row. The ratio is length over stroke:
// 5.7 / 3.48 = 1.638.
inline const std::string rod_ratio_table_input = "15\n5.7 6.2 0.1 3.48\n";
inline const std::string rod_ratio_table = rod_ratio_headers +
                                           "  1.638:1             3.480                     5.7000\n"
                                           "  1.667:1             3.480                     5.8000\n"
                                           "  1.695:1             3.480                     5.9000\n"
                                           "  1.724:1             3.480                     6.0000\n"
                                           "  1.753:1             3.480                     6.1000\n"
                                           "  1.782:1             3.480                     6.2000\n";

// Here ratios are given and the length is ratio times stroke: 1.5 x 3.48 = 5.2200.
inline const std::string rod_length_table_input = "20\n1.5 1.8 0.05 3.48\n";
inline const std::string rod_length_table = rod_length_headers +
                                            "  5.2200               3.480                   1.5000:1\n"
                                            "  5.3940               3.480                   1.5500:1\n"
                                            "  5.5680               3.480                   1.6000:1\n"
                                            "  5.7420               3.480                   1.6500:1\n"
                                            "  5.9160               3.480                   1.7000:1\n"
                                            "  6.0900               3.480                   1.7500:1\n"
                                            "  6.2640               3.480                   1.8000:1\n";

}  // namespace torvel::testing
