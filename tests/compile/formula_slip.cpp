// A formula as the calculations write them. Built once as it stands, which
// must compile, and once with each slip a reviewer could miss, which must not.
#include <torvel/kit/numeric.h>

namespace torvel {

stored automatic_first_gear(stored tread_width, stored mph, stored horsepower) {
  ext t = ext(tread_width) * mph;
#if defined(FLOAT_CONSTANT)
  ext p = ext(horsepower) * 1.8f;
#elif defined(FLOAT_ARITHMETIC)
  ext p = ext(horsepower.value() * 1.8f);
#elif defined(STORED_ARITHMETIC)
  ext p = horsepower * 1.8;
#elif defined(NARROWING_STORE)
  stored p = ext(horsepower) * 1.8;
  return p;
#else
  ext p = ext(horsepower) * 1.8;
#endif
  return store(t / p);
}

}  // namespace torvel
