#pragma once
// Reads what is on screen, for the simulator and the browser build's test probe.
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace scene_probe {

// Whether the node and every parent are visible.
bool visibleOnStage(const engine::Node* n);
// Every node of the subtree in draw order (back first).
void inDrawOrder(engine::Node* n, std::vector<engine::Node*>& out);
// The scene's content: the name of its first named child.
std::string sceneName(engine::Scene* scene);
// The front-most visible node named by "NAME[/CHILD...]" in the running scene (each CHILD
// anywhere below the one before); null when there is none.
engine::Node* findWidget(const std::string& path);
// Open dialogs, front first: named nodes whose names end in "Layer", except the board.
std::vector<std::string> openDialogs(engine::Scene* scene);

}  // namespace scene_probe
