#include "game/Game.h"

#include "engine/Config.h"
#include "engine/InputManager.h"
#include "engine/TextureManager.h"
#include "interface/UserInterface.h"

Game* gGame = nullptr;

Game::Game() : language(Config::language) {
    textureManager = new TextureManager();
    textureManager->RegisterAll();
    textureManager->InitSkinIds();
    userInterface = new UserInterface();
}

Game::~Game() {
    delete inputManager;
    delete userInterface;
    delete textureManager;
}

void Game::InitScene() {
    InputGameLink link;
    link.state = &state;
    link.previousState = &previousState;
    link.subState = &subState;
    inputManager = new InputManager(link);
    sceneReady = true;
}

void Game::Step() { ++steps; }

void Game::AdvanceTimers(double frameSeconds) { wallClockSeconds += frameSeconds; }

void Game::OnDeactivate() { ++deactivations; }

void Game::RebuildRenderBatches() {}
