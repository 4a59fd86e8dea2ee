/*
 * Polls Escape's held state, so Quit can be requested repeatedly.
 */
#include "text_ui/QuitOnEsc.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"

void QuitOnEsc::Update() {
    if (lumo::Input::GetKey(lumo::KeyCode::Escape)) lumo::Application::Quit();
}
