#pragma once
// The recurring buttons placed around screens, and the more-games button and promotion panels.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/layer.h"

// The maker's promoted games; each value opens the store page of its own localized key.
enum enumJuegos : int {
    EJ_KANJI_CARDS = 0,
    EJ_CATALOGO_1 = 1,  // the store's catalogue; shown on no panel
    EJ_MATH_CARDS = 2,
    EJ_COLOR_DOTS = 3,
    EJ_SKY_BLOCKS = 4,
    EJ_FRUIT_PAIRS = 5,
    EJ_WORD_STARS = 6,
    EJ_ROCKET_HOP = 7,
    EJ_DICE_DUEL = 8,
    EJ_CATALOGO_9 = 9,  // shown on no panel
    EJ_TINY_FARM = 10,
    EJ_NUMBER_GRID = 11,
    EJ_FISH_POND = 12,
    EJ_CLOCK_TIME = 13,
    EJ_LETTER_TRAIN = 14,
    EJ_BALLOON_POP = 15,
    EJ_CATALOGO_16 = 16,  // shown on no panel
    EJ_STAR_MAZE = 17,
};

class BotonesLayer : public engine::Layer {
public:
    using Action = std::function<void()>;
    // Fixed tags by which screens find these children again.
    static constexpr int kTagBotonAtras = 11191;
    static constexpr int kTagBotonNuevo = 11192;
    static constexpr int kTagBotonMasJuegos = 12341234;
    static constexpr const char* kMoreGamesIcon = "Menu/flecha_abajo.png";
    static constexpr int kTagPublicidadTop = 12344321;
    static constexpr int kTagBoton = 1;  // every other button
    static void insertar_boton_atras(engine::Node* parent, const Action& action);
    // The back button's icon, for a screen to decode ahead of its build.
    static const char* backIcon();
    // The icons of the records and social-sharing row and of the more-games button, for a menu
    // to decode ahead of its build.
    static std::vector<std::string> menuRowIcons();
    static void insertar_boton_nuevo(engine::Node* parent, const Action& action);
    static void insertar_SubGameLayer(engine::Node* parent, const Action& backAction, const Action& newAction);
    static void insertar_SubGameLayerLeft(engine::Node* parent, const Action& backAction, const Action& newAction);
    static void insertar_ayuda(engine::Node* parent, engine::Vec2 position, float scale, const Action& action);
    static void insertar_configuracion(engine::Node* parent, engine::Vec2 position, float scale, const Action& action);
    static void insertar_configuracionImagen(engine::Node* parent, engine::Vec2 position, float scale,
                                             std::string iconImage, const Action& action);
    static void insertar_record(engine::Node* parent, engine::Vec2 position, float scale);
    static void insertar_redes_sociales(engine::Node* parent, engine::Vec2 position, float scale, std::string message);
    // More-games button and promotion panels.
    static void insertar_boton_mas_juegos(engine::Node* parent);
    static void insertar_publicidad_top();
    static void insertar_publicidad(engine::Node* parent, engine::Vec2 position);
    static void insertar_publicidad_botones(engine::Node* parent);
    static void quitar_publicidad();
    static void abrir_url_tienda(enumJuegos juego);

    static engine::Node* pLayer_;
    static bool isLayerPublicidad;
    static std::string text_publicar;
};
