/*
 * Holds one empty type so that Low.cpp has a header to include.
 */
#pragma once
struct High {};
