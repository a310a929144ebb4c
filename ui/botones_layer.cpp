// The button bar: back, new, help, configuration, records and the social row.
#include "ui/botones_layer.h"

#include "app/controller.h"
#include "base/refit.h"
#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "scoring/button_fin.h"
#include "services/localized_string.h"
#include "services/native_bridges.h"
#include "services/sound.h"

using engine::Vec2;

// Set by insertar_boton_mas_juegos to the node that carries the more-games button.
// insertar_publicidad_top and quitar_publicidad then add to it and remove from it, so that call
// has to come before theirs. It is a plain pointer and does not keep the node alive.
engine::Node* BotonesLayer::pLayer_ = nullptr;
// True from the moment insertar_publicidad_top has built its panel until quitar_publicidad runs or
// a new more-games button is placed. While it is false, quitar_publicidad returns without touching
// pLayer_.
bool BotonesLayer::isLayerPublicidad = false;
// One text shared by every social row. The handlers read it when tapped rather than when built, so
// after a second insertar_redes_sociales the buttons of an earlier row use the newer message too.
std::string BotonesLayer::text_publicar;

namespace {

const char* const kFont = "Font/Roboto-Bold.ttf";

// The two looks of one button image: at rest and pressed.
struct Looks {
    const char* normal;
    const char* pressed;
};
constexpr Looks kCorner{"boton05.png", "boton05OFF.png"};
constexpr const char* kBackIcon = "Menu/flecha.png";
constexpr const char* kRecordIcon = "RedesSociales/records1.png";
constexpr const char* kFacebookIcon = "RedesSociales/facebook.png";
constexpr const char* kTwitterIcon = "RedesSociales/twiter.png";
constexpr Looks kTool{"boton02.png", "boton02OFF.png"};
constexpr Looks kRecord{"boton00.png", "boton00OFF.png"};
constexpr Looks kSocial{"boton03.png", "boton03OFF.png"};

// Every button of the bar shows its images and icon only: no text, no caption.
void placeButton(int tag, engine::Node* parent, Looks looks, const std::string& icon, Vec2 position,
                 float scale, float iconScale, const BotonesLayer::Action& action) {
    ButtonFin::insertButtonFin(tag, parent, looks.normal, looks.pressed, icon, position, scale, iconScale, kFont,
                               "", "", action);
}

void playLongClick() { Sound::playSound("BOTONLARGO", 1.0f); }

}  // namespace

void BotonesLayer::insertar_boton_atras(engine::Node* parent, const Action& action) {
    // The lambda holds parent and action by reference, so it is valid only while this call is
    // running.
    placeFollowing(parent, VisibleRect::leftTop, [&] {
        // The offset is measured from the corner with y growing upwards: a corner at (0, 768) puts
        // the button at (64, 718).
        placeButton(kTagBotonAtras, parent, kCorner, kBackIcon, VisibleRect::leftTop() + Vec2(64, -50), 1.0f, 1.0f,
                    action);
    });
}

const char* BotonesLayer::backIcon() { return kBackIcon; }

// Built from the same constants the buttons are placed with, so changing an icon there also
// changes what a menu decodes ahead.
std::vector<std::string> BotonesLayer::menuRowIcons() { return {kRecordIcon, kFacebookIcon, kTwitterIcon, kMoreGamesIcon}; }

void BotonesLayer::insertar_boton_nuevo(engine::Node* parent, const Action& action) {
    placeFollowing(parent, VisibleRect::rightTop, [&] {
        placeButton(kTagBotonNuevo, parent, kCorner, "Menu/nuevo.png", VisibleRect::rightTop() + Vec2(-64, -50), 1.0f,
                    1.0f, action);
    });
}

void BotonesLayer::insertar_SubGameLayer(engine::Node* parent, const Action& backAction, const Action& newAction) {
    insertar_boton_atras(parent, backAction);
    insertar_boton_nuevo(parent, newAction);
}

// Takes the same arguments as insertar_SubGameLayer, but the second action is ignored and no new
// button appears.
void BotonesLayer::insertar_SubGameLayerLeft(engine::Node* parent, const Action& backAction, const Action&) {
    insertar_boton_atras(parent, backAction);
}

void BotonesLayer::insertar_ayuda(engine::Node* parent, Vec2 position, float scale, const Action& action) {
    // Help, configuration, records and social buttons all carry kTagBoton, so a lookup by that tag
    // cannot tell them apart when they share a parent.
    placeButton(kTagBoton, parent, kTool, "Menu/info.png", position, scale, 0.7f, action);
}

void BotonesLayer::insertar_configuracion(engine::Node* parent, Vec2 position, float scale, const Action& action) {
    insertar_configuracionImagen(parent, position, scale, "Menu/configuracion.png", action);
}

void BotonesLayer::insertar_configuracionImagen(engine::Node* parent, Vec2 position, float scale,
                                                std::string iconImage, const Action& action) {
    placeButton(kTagBoton, parent, kTool, iconImage, position, scale, 0.7f, action);
}

void BotonesLayer::insertar_record(engine::Node* parent, Vec2 position, float scale) {
    // Unlike its neighbours this button takes no action from the caller: a tap leads to the
    // progress screen wherever the button stands.
    placeButton(kTagBoton, parent, kRecord, kRecordIcon, position, scale, 1.0f, [] {
        playLongClick();
        controller::Play(CS_PROGRESS, GT_STANDARD);  // what the learner knows, kana by kana
    });
}

void BotonesLayer::insertar_redes_sociales(engine::Node* parent, Vec2 position, float scale, std::string message) {
    // The message is our own copy: the field is replaced, never appended to.
    message += LocalizedString("Store_URL_android");
    // The store address is joined on with nothing between, so a caller who wants a space or line
    // break has to end the message with it. The text must be stored here because the handlers
    // below capture nothing.
    text_publicar = message;

    // The records button takes the row's origin, and the other two follow at steps of 150 times
    // the scale: at scale 0.8 the three stand at x offsets 0, 120 and 240.
    insertar_record(parent, position, scale);
    placeButton(kTagBoton, parent, kSocial, kFacebookIcon, position + Vec2(150 * scale, 0), scale,
                1.0f, [] {
                    playLongClick();
                    engine::log("facebook: %s", text_publicar.c_str());
                });
    placeButton(kTagBoton, parent, kSocial, kTwitterIcon, position + Vec2(300 * scale, 0), scale,
                1.0f, [] {
                    playLongClick();
                    engine::log("twiter: %s", text_publicar.c_str());
                    engine::log("twiter2: %s", text_publicar.c_str());
                    JNI_OpenTwitterPublicar(text_publicar.c_str());
                });
}
