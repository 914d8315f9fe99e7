#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace VeltTools {

// What the COLLADA writers share: a point or direction, a material colour, and the text of
// a document's head, its float lists, its vector sources and its Phong effects.

struct TVec {
    float x, y, z;
};

struct TMaterialColour {
    const char* id;
    float r, g, b;
};

// The document's opening: the COLLADA 1.4.1 root and its asset (metres, the up axis given,
// "Y_UP" or "Z_UP").
inline std::string ColladaHeader(const char* upAxis = "Y_UP")
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
                       "<asset><contributor><authoring_tool>Veltgrove model tools</authoring_tool></contributor>"
                       "<unit name=\"meter\" meter=\"1\"/><up_axis>")
        + upAxis + "</up_axis></asset>\n";
}

// The values separated by blanks, twelve to a line.
inline void WriteFloats(std::ostringstream& out, const std::vector<float>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        out << (i == 0 ? "" : (i % 12 == 0 ? "\n" : " ")) << values[i];
}

// A source of X, Y, Z vectors named id, its float array id + "-array".
inline void WriteVectorSource(
    std::ostringstream& out, const std::string& id, const std::vector<TVec>& vectors)
{
    std::vector<float> values;
    for (const TVec& v : vectors)
        values.insert(values.end(), {v.x, v.y, v.z});
    out << "<source id=\"" << id << "\"><float_array id=\"" << id << "-array\" count=\"" << values.size()
        << "\">";
    WriteFloats(out, values);
    out << "</float_array><technique_common><accessor source=\"#" << id << "-array\" count=\""
        << vectors.size()
        << "\" stride=\"3\"><param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/>"
        << "<param name=\"Z\" type=\"float\"/></accessor></technique_common></source>\n";
}

// A Phong effect id + "-fx" of the colour, its ambient half as bright, a faint specular.
inline void WriteEffect(std::ostringstream& out, const TMaterialColour& colour)
{
    out << "<effect id=\"" << colour.id << "-fx\"><profile_COMMON><technique sid=\"common\"><phong>"
        << "<ambient><color>" << colour.r * 0.5f << ' ' << colour.g * 0.5f << ' ' << colour.b * 0.5f
        << " 1</color></ambient>"
        << "<diffuse><color>" << colour.r << ' ' << colour.g << ' ' << colour.b << " 1</color></diffuse>"
        << "<specular><color>0.1 0.1 0.1 1</color></specular><shininess><float>8</float></shininess>"
        << "</phong></technique></profile_COMMON></effect>\n";
}

// The effects and materials libraries of the colours: material id + "-material" instancing
// the effect id + "-fx".
inline void WriteMaterialLibraries(
    std::ostringstream& out, const std::vector<const TMaterialColour*>& colours)
{
    out << "<library_effects>\n";
    for (const TMaterialColour* colour : colours)
        WriteEffect(out, *colour);
    out << "</library_effects>\n<library_materials>\n";
    for (const TMaterialColour* colour : colours)
        out << "<material id=\"" << colour->id << "-material\"><instance_effect url=\"#" << colour->id
            << "-fx\"/></material>\n";
    out << "</library_materials>\n";
}

} // namespace VeltTools
