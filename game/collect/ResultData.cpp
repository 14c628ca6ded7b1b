/*
 * Replaces a missing list with a fresh empty one, so the accessors can dereference both pointers
 * without a check.
 */
#include "game/collect/ResultData.h"

#include <utility>

ResultData::ResultData(IdList obtainDewlets, IdList isFoundDropDewlets)
    : obtainDewlets_(obtainDewlets ? std::move(obtainDewlets) : std::make_shared<std::vector<int>>()),
      isFoundDropDewlets_(isFoundDropDewlets ? std::move(isFoundDropDewlets) : std::make_shared<std::vector<int>>()) {}
