// One light's map added to the accumulation: its colour, falling off over its
// radius around the light, wherever the map was not darkened by casters.
in vec2 v_uv;
in vec2 v_pixel;

void main() {
    vec4 map = texture(diffuse_texture, v_uv);
    float radius = max(light1_color.w * 64.0, 1.0);
    float falloff = LightFalloff(length(v_pixel - light1_pos.xy), radius);
    o_colour = vec4(light1_color.rgb * map.rgb * falloff, 1.0);
}
