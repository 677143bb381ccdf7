/*
 * Creates the one shared instance on first use; it is never deleted.
 */
#include "game/app/ADManager.h"

ADManager* ADManager::getInstance() {
    static ADManager* instance = new ADManager();
    return instance;
}
