#include "detail_list.h"
