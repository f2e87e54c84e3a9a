#pragma once
// Building the presentation: the classes of the scene, the scene text the
// program carries, and the main form made from them. The program, the
// screenshot tool and the tests start the presentation the same way.
#include <memory>
#include <string>

#include "app/forma.h"

// The framework's classes and the presentation's own, registered once.
const platform::ClassRegistry& PresentationClasses();

// The scene declaration the program carries ("res:FORMA").
std::string SceneText();
inline constexpr const char* kSceneFile = "assets/scene/forma.txt";

// The main form with its scene, after iFormCreate; the caller starts its
// pages host and runs the loop.
std::unique_ptr<TiForma> CreatePresentation(TiForma::Options options = {});
