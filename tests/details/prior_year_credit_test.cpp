#include "details_fixture.h"
