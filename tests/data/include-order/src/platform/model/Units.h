#pragma once
// Planted: the lowest subsystem reaching up to the editor.
#include "editor/model/EditorDocument.h"
