// Micro-benchmarks: the number reader on one answer, and one table row made
// in place in a buffer.
#include <benchmark/benchmark.h>

#include <string>

#include <torvel/kit/number_input.h>
#include <torvel/kit/streams.h>

namespace {

void number_reader(benchmark::State& state) {
  for (auto _ : state) {
    torvel::char_source in(std::string("  1234.5678\n"));
    torvel::stored value = 0;
    benchmark::DoNotOptimize(torvel::scan_float(in, value));
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(number_reader);

// A stream that keeps its bytes in a buffer of its own and reuses it.
class buffer_stream final : public torvel::out_stream {
 public:
  void write(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
  void write_in_place(std::size_t, torvel::in_place_text text) override {
    char* end = text.fill(text.context, buffer_);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
  }

 private:
  char buffer_[4096];
};

void one_row(benchmark::State& state) {
  buffer_stream stream;
  torvel::stored rpm = 1234567;
  torvel::stored speed = 27581.3f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rpm);
    benchmark::DoNotOptimize(speed);
    torvel::put(stream, " %3.2f               %5.0f\n", speed, rpm);
  }
}
BENCHMARK(one_row);

}  // namespace

BENCHMARK_MAIN();
