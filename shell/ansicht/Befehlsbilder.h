#pragma once
// The toolbar pictures of the main frame (32 x 32), drawn for this program.
#include "platform/WinTypes.h"

#include <QIcon>

// The picture of a toolbar command; a null icon for commands without one.
QIcon ZeichneBefehlsbild(UINT nID);
