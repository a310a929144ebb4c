/*
 * Builds the options screen as a scene holding one layer, and routes both ways of leaving it, the
 * back button and a key release, through the same stored callback. The scene factory creates the
 * layer, hands it that callback, starts key listening and only then places the controls. The sound
 * switch and the privacy link act through static or free functions, so they need nothing from the
 * layer.
 */
#include "ui/opciones_layer.h"

#include <algorithm>

#include "base/refit.h"
#include "base/visible_rect.h"
#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/text/label.h"
#include "engine/ui/menu.h"
#include "scoring/button_fin.h"
#include "services/localized_string.h"
#include "services/sound.h"
#include "ui/botones_layer.h"
#include "ui/fondo_layer.h"
#include "ui/kana_font_choice.h"

using engine::Vec2;

namespace {

const char* const kFont = "Font/Roboto-Bold.ttf";
const engine::Color3B kInk(56, 52, 52);

void openPrivacyPolicy() {
    Sound::playSound("BOTON2", 1.0f);
    // Without an application instance the click sound still plays and no page is opened.
    if (auto* app = engine::Application::getInstance()) app->openURL(LocalizedString("PrivacyPolicyURL"));
}

engine::Label* inkLabel(const std::string& text, float size) {
    auto* label = engine::Label::createWithTTF(text, kFont, size, engine::Size(), engine::TextHAlignment::CENTER);
    label->setColor(kInk);
    return label;
}

}  // namespace

engine::Scene* OpcionesLayer::createScene(const std::function<void()>& backAction) {
    engine::Scene* scene = engine::Scene::create();
    OpcionesLayer* layer = engine::initAndAutorelease(new OpcionesLayer());
    // If the layer could not be made, the caller still gets a valid but empty scene.
    if (!layer) return scene;
    scene->addChild(layer);
    // Stored before keys are listened for and the back button exists, so neither can fire while
    // the action is still unset.
    layer->backAction_ = backAction;
    layer->listenForKeys();
    layer->placeContent();
    return scene;
}

bool OpcionesLayer::init() {
    if (!Layer::init()) return false;
    FondoLayer::insertFondo(this, "Juego/fondo.png");
    return true;
}

void OpcionesLayer::placeContent() {
    BotonesLayer::insertar_boton_atras(this, [this] { boton_atras_callback(); });

    // Speaker-off underneath, speaker-on drawn over it while ticked (sound effects on).
    ButtonFin::insertCheckBox(BotonesLayer::kTagBoton, this, "boton02.png", "boton02OFF.png", "Menu/sonidoON.png",
                              "Menu/sonidoOFF.png", VisibleRect::center() + Vec2(0, 325), Sound::isSoundON(),
                              OpcionMenuSonido);

    addKanaFontChoice(this, VisibleRect::center() + Vec2(0, 500));

    auto* privacy = engine::MenuItemLabel::create(inkLabel(LocalizedString("PrivacyPolicy"), 20),
                                                  [](engine::Node*) { openPrivacyPolicy(); });
    auto* menu = engine::Menu::createWithItems({privacy});
    // Two lines of caption in the corner: the margin grows with the text so that no language's
    // wording reaches past the frame's top or right edge.
    const engine::Size caption = privacy->getContentSize();
    // The larger of a fixed margin and half the caption plus 6 wins. A 100 by 48 caption gives
    // offsets of -56 and -30; a 40 by 20 one stays at -30 and -25.
    menu->setPosition(VisibleRect::rightTop() +
                      Vec2(-std::max(30.0f, caption.width / 2 + 6), -std::max(25.0f, caption.height / 2 + 6)));
    addChild(menu, 1);
    followPoint(menu, VisibleRect::rightTop);

    auto* title = inkLabel(LocalizedString("OtrosJuegos"), 40);
    title->setPosition(VisibleRect::center() + Vec2(0, 215));
    addChild(title);

    BotonesLayer::insertar_publicidad(this, VisibleRect::center() + Vec2(-325, -225));
}

void OpcionesLayer::boton_atras_callback() {
    // The controller always hands one over; an empty action leaves the screen where it is.
    if (backAction_) backAction_();
}

void OpcionesLayer::onKeyReleased(engine::KeyCode key) {
    engine::log("salir %d", static_cast<int>(key));
    engine::log("salir");
    // The key code is only logged, so no key is treated differently from another.
    boton_atras_callback();
}

void OpcionesLayer::OpcionMenuSonido() { Sound::Sound_ON_OFF(); }
