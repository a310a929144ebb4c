/*
 * Offers two buttons that pick the kana face and shows which one is in force by dimming the other.
 * A tap stores the choice through choosePenKana, then showChoice reads it back and sets both
 * opacities. The two handlers share one array of button pointers, so either can update the pair.
 */
#include "ui/kana_font_choice.h"

#include <array>
#include <memory>

#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "kana/kana_font.h"
#include "scoring/button_fin.h"
#include "services/localized_string.h"
#include "services/sound.h"
#include "ui/botones_layer.h"

using engine::Vec2;

namespace {

const char* const kSample = "あ";
constexpr float kSampleSize = 60;
constexpr float kSpacing = 90;  // from the centre to each button
constexpr std::uint8_t kUnchosenOpacity = 110;
const char* const kTextFont = "Font/Roboto-Bold.ttf";  // of the button's own text, which stays empty

// The pen button first, then the gothic one; both live as long as the screen.
using FaceButtons = std::array<engine::Button*, 2>;

// Reads the stored choice instead of taking it as an argument, so a new choice must be stored
// before this is called. Both array slots must be filled by then.
void showChoice(const FaceButtons& buttons) {
    const bool pen = penKanaChosen();
    buttons[0]->setOpacity(pen ? 255 : kUnchosenOpacity);
    buttons[1]->setOpacity(pen ? kUnchosenOpacity : 255);
}

engine::Button* addFaceButton(engine::Node* screen, bool pen, Vec2 position,
                              const std::shared_ptr<FaceButtons>& buttons) {
    // The handler copies the shared pointer, not the array. It is made before the slots are
    // filled, so a copy of the array would hold null buttons.
    engine::Button* button = ButtonFin::insertButtonFin(
        BotonesLayer::kTagBoton, screen, "boton02.png", "boton02OFF.png", "", position, 1.0f, 1.0f, kTextFont, "",
        LocalizedString(pen ? "KanaPluma" : "KanaGotica"), [pen, buttons] {
            Sound::playSound("CLICK2", 1.0f);
            choosePenKana(pen);
            showChoice(*buttons);
        });
    // Both buttons have the same tag, so the name is what distinguishes them.
    button->setName(pen ? "pen_kana" : "gothic_kana");
    // Lets the sample kana added below dim together with its button.
    button->setCascadeOpacityEnabled(true);
    // The face comes from `pen`, not from the current choice, so each button keeps showing its
    // own.
    engine::Label* sample = kanaLabelIn(pen, kSample, kSampleSize, engine::Color3B::BLACK);
    const engine::Size size = button->getContentSize();
    sample->setPosition(size.width / 2, size.height / 2);
    button->addChild(sample);
    return button;
}

}  // namespace

void addKanaFontChoice(engine::Node* screen, Vec2 centre) {
    // The handlers keep this array alive after the function returns.
    auto buttons = std::make_shared<FaceButtons>();
    (*buttons)[0] = addFaceButton(screen, true, centre + Vec2(-kSpacing, 0), buttons);
    (*buttons)[1] = addFaceButton(screen, false, centre + Vec2(kSpacing, 0), buttons);
    showChoice(*buttons);
}
