#pragma once
// Tells the player that no advert could be shown; its text comes with the scene.
#include "game/menus/SingleButtonDialog.h"

class AdvertiseErrorModal : public SingleButtonDialog {};
