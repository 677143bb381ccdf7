#pragma once
// The back key's close of a dialog found by its name: the dialog's own close, so the
// step that opened it hears its answer; a node that is no dialog just goes.
namespace engine {
class Node;
}

namespace dialog_close {
void close(engine::Node* dialog);
}
