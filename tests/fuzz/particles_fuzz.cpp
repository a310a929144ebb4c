// Particle definitions: any file emits, moves and draws its particles within bounds.
#include "engine/base/ref_counted.h"
#include "engine/nodes/particle_system.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so one view and one renderer serve every input of the process.
    static engine::View view;
    static engine::NullRenderer renderer;
    engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::create(fuzz::writeInput("p.plist", data, size)));
    if (system) {
        // Twenty steps of 0.1 s make two seconds of simulated time, so the single draw below meets
        // a system that has been running, not a fresh one.
        for (int frame = 0; frame < 20; ++frame) system->update(0.1f);
        engine::RenderContext context(&renderer, view);
        system->draw(context, engine::Mat4());
    }
    engine::ReleasePool::drain();
    return 0;
}
