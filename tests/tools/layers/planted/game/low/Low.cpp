#include "game/high/High.h"  // planted: a lower module reaching up
