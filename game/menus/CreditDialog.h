#pragma once
// The credits: the studio, how the pictures and sounds were made, and the licence of every
// library the game ships with. The text is the dialog's scene content, composed by CreditText
// from the one list of shipped libraries (Menus/Credits/libraries in the packaged resources).
#include "game/menus/SingleButtonDialog.h"

class CreditDialog : public SingleButtonDialog {};
