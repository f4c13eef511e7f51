// Compiled by the tests: as it is it must compile, and with each REFUSED_
// macro the format it adds must stop the build.
#include <torvel/kit/streams.h>

void lines(torvel::out_stream& s, torvel::stored a, torvel::stored b) {
  torvel::put(s, "%3.2f and %5.0f 100%%\n", a, b);
#if defined(REFUSED_CONVERSION)
  torvel::put(s, "%3.2g\n", a);
#elif defined(REFUSED_FLAG)
  torvel::put(s, "%-3.2f\n", a);
#elif defined(REFUSED_COUNT)
  torvel::put(s, "%3.2f %3.2f\n", a);
#endif
}
