#include "shell/number_input.h"

#include <gtest/gtest.h>
