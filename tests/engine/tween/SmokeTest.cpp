#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
