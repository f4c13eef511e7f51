// TORVEL's figures as records: `torvel::record_sink`, a result_sink that
// writes a described calculation's results or table as CSV, TSV or JSON to
// a `torvel::record_output` (`string_output`, `stream_output`, or one of
// the program's own), each figure with the digits the program prints.
#pragma once

#include <torvel/description.h>

#include <torvel/kit/records.h>
