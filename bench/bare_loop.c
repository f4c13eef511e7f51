/* The 2,000,000-row speed table of choice 57 (0 to 2,000,000 step 1, gear
 * 3.73, tire 28) as a bare C program would write it: the same single
 * precision sweep and roundings, each row through printf. */
#include <stdio.h>

int main(void) {
  float lowest = (float)0.0, highest = (float)2000000.0, step = (float)1.0;
  float gear_ratio = (float)3.73, tire_diameter = (float)28.0;
  float h = (float)((long double)highest + 0.0001);
  float radius = (float)((long double)tire_diameter / 2);
  float gear_factor = (float)((long double)gear_ratio * 168);
  fputs("Speed in                @\n  MPH                  RPM\n", stdout);
  for (float x = lowest; !(x > h);) {
    float speed = (float)((long double)x * radius / gear_factor);
    printf(" %3.2f               %5.0f\n", (double)speed, (double)x);
    float next = (float)((long double)x + step);
    if (next == x) break;
    x = next;
  }
  return 0;
}
