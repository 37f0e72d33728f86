#include "document_type_field.h"
