// A light sprite: the light's colour over its radius, shaped by the normal map
// (diffuse_texture) so bumps facing the light catch more of it.
in vec2 v_frame;
in vec2 v_pixel;
in vec2 v_centre;
in vec4 v_light;

void main() {
    o_colour = vec4(LightSprite(texture(diffuse_texture, v_frame).rgb, v_pixel, v_centre, v_light), 1.0);
}
