#include "person_name_block.h"
