// One session that visits every choice of both menus once: each runs its
// calculation, none is a bad choice, and the session ends normally.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/session.h"

namespace torvel::testing {
namespace {

struct visit {
  int choice;
  const char* answers;  // exactly as many as the calculation asks for
};

// Figures that give every calculation a defined result.
const std::vector<visit> first_menu_visits = {
    {3, "4 3.48 8"},          {5, "3.48 350 8"},       {6, "4 350 8"},          {9, "4 3.48"},
    {12, "5.7 3.48"},         {15, "5.7 6.2 0.1 3.48"}, {18, "1.75 3.48"},      {20, "1.5 1.8 0.05 3.48"},
    {22, "3.48 6000"},        {24, "350 8 400 6000"},  {25, "300 400 25 8 1.2"}, {26, "350 200 300 50 8"},
    {27, "200 300 50 1.5 28"}, {29, "1.5"},            {30, "350 6000 0.85"},   {33, "350 4500 2"},
    {36, "3.5 6000 4 2 I"},   {39, "350 6000 1.75"},   {41, "350 36 6000"},     {43, "350 3"},
    {44, "150"},              {45, "150"},
};
const std::vector<visit> second_menu_visits = {
    {46, "500 3000"},          {48, "120 3000"},          {51, "100 120 5 3000"}, {54, "10 11 0.25 3000"},
    {57, "2000 6000 1000 3.73 28"}, {60, "50 100 10 3.73 28"}, {62, "400 7"},     {64, "9 7"},
    {66, "9 10 400"},          {67, "4 4.03 400"},        {68, "60 90 400"},      {69, "20 80 400"},
    {70, "29.92 28.5 400"},    {72, "14.7"},              {73, "29.92"},          {75, "110 10 400"},
    {78, "110 10 400"},        {81, "60 26 3000"},        {84, "195 75 16"},
};

TEST(every_choice, runs_its_calculation_and_none_is_a_bad_choice) {
  std::string input;
  for (const visit& v : first_menu_visits) input += std::to_string(v.choice) + "\n" + v.answers + "\n";
  input += "95\n";
  for (const visit& v : second_menu_visits) input += std::to_string(v.choice) + "\n" + v.answers + "\n";
  input += "96\n0\n";

  session_output o = without_terminal(input);
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.err.find("Bad Choice"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("No result"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("left out"), std::string::npos) << o.err;
  // A few figures from across both menus, in the order visited.
  EXPECT_TRUE(in_order(o.out, {"349.849\n", "Rod Stroke ratio is 1.638:1.\n", "Piston Speed is 3480.00 Feet per minute\n",
                               "Intake runner length (includes port) is 13.417 Inches\n",
                               "Header tube length is 36.190 Inches\n", "Retard timing 4.0 degrees\n",
                               "Estimated MPH is 131.62.\n", "Estimated HP is 590.48.\n",
                               "NEW Horsepower is 386.29.\n", "First gear ratio is 2.750\n", "Tire Diameter is 698.90\n"}))
      << o.out;
}

}  // namespace
}  // namespace torvel::testing
