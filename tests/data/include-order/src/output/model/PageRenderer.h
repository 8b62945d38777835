#pragma once
// Planted: the renderer reaching up to the window that uses it, closing a loop.
#include "page/widgets/PageView.h"
