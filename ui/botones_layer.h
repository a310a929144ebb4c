#pragma once
// The recurring buttons placed around screens, and the more-games button and promotion panels.
#include <functional>
#include <string>

#include "engine/scene/layer.h"

class BotonesLayer : public engine::Layer {
public:
    using Action = std::function<void()>;
    static void insertar_boton_atras(engine::Node* parent, const Action& action);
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
    static void insertar_publicidad(engine::Node* parent, engine::Vec2 position);
    static void quitar_publicidad();

    static engine::Node* pLayer_;
    static bool isLayerPublicidad;
    static std::string text_publicar;
};
