#include "platform/floppy/media_file.h"
