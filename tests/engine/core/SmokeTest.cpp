#include <gtest/gtest.h>

#include "engine/core/App.h"
