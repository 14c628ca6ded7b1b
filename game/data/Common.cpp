/*
 * Copies the reply's code and message, so the status outlives the reply.
 */
#include "game/data/Common.h"

#include "protocol/SaverData.h"

Common::Common(const SaverData& reply) : code(reply.common.code), message(reply.common.message) {}
