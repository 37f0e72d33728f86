#include "param_combos.h"
