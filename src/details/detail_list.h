#pragma once

// The detail-list dialog of the kit (to be written).
