#pragma once

class QScrollArea;

namespace kvr {

// A scroll area that holds the fields of a page: it is no Tab stop of its
// own (it would show no focus), and whatever control of it takes the focus,
// by Tab, by Enter, by an option group or by a rule, comes whole into sight.
void holdFieldsInSight(QScrollArea& area);

} // namespace kvr
