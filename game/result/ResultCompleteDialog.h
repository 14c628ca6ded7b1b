#pragma once
// The completion dialog of the final spot; its picture and text come with the scene.
#include "game/menus/SingleButtonDialog.h"

class ResultCompleteDialog : public SingleButtonDialog {};
