#include "engine/render/Application.h"
#include "game/app/GameBootstrap.h"

int main(int argc, char** argv) {
    engine::Application app(argc, argv);
    app.SetTitle("Tangy Whirl");
    app.SetIcon("orange");
    return app.Run(tw::GameBootstrap::Run);
}
