#pragma once

class QLabel;
class QScrollArea;

namespace kvr::details {

// A group heading of a panned grid keeps its frame over every column it
// spans and shows its text over the part of them that the pan area shows,
// so the text reads whole at every pan position above the columns a person
// sees. Where that part cannot hold the text whole (a sliver of its columns
// at the edge), the text is not shown rather than cut. The heading's room for
// its text, its contents rectangle, is that part.
void showHeadingTextInView(QLabel& heading, const QScrollArea& area);

} // namespace kvr::details
