/*
 * Flattens the scene tree into draw order and searches that list from its end, so the node drawn
 * in front is met first. findWidget and openDialogs each build the list afresh and pass over nodes
 * that are hidden, by themselves or by a parent. Nothing in the scene is changed.
 */
#include "game/app/SceneProbe.h"

#include <sstream>

#include "engine/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace scene_probe {

bool visibleOnStage(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void inDrawOrder(Node* n, std::vector<Node*>& out) {
    const auto& children = n->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z order: with -1, 0 and 5, the -1 subtree goes first,
    // then the node itself, then 0 and 5.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        inDrawOrder(children[i], out);
    out.push_back(n);
    for (; i < children.size(); ++i)
        inDrawOrder(children[i], out);
}

Node* findWidget(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) parts.push_back(part);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (parts.empty() || !scene) return nullptr;
    std::vector<Node*> all;
    inDrawOrder(scene, all);
    // A front match that is hidden, or lacks the rest of the path, does not end the search; the
    // next node of that name behind it is tried.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->getName() != parts[0]) continue;
        Node* node = *it;
        for (size_t i = 1; node && i < parts.size(); ++i)
            node = node->findChildByName(parts[i]);
        if (node && visibleOnStage(node)) return node;
    }
    return nullptr;
}

std::string sceneName(Scene* scene) {
    if (!scene) return "";
    for (Node* c : scene->getChildren())
        if (!c->getName().empty()) return c->getName();
    return scene->getName();
}

std::vector<std::string> openDialogs(Scene* scene) {
    std::vector<Node*> all;
    if (scene) inDrawOrder(scene, all);
    std::vector<std::string> names;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const std::string& name = (*it)->getName();
        // The bare name "Layer" does not count, as it has only five letters.
        bool dialog = name.size() > 5 && name.compare(name.size() - 5, 5, "Layer") == 0 && name != "MapLayer";
        if (dialog && visibleOnStage(*it)) names.push_back(name);
    }
    return names;
}

}  // namespace scene_probe
