#pragma once
// The one include of the GLES API. Only .cpp files under engine/gfx include this.
#include <GLES3/gl32.h>
#include <GLES2/gl2ext.h>
