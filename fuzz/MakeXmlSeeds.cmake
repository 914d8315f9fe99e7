# Writes the seed corpora of the XML fuzz targets into FOLDER/<target>/: documents nested
# just inside, at and past the XML reader's depth limit (256) and 40,000 levels deep, in
# the shape each target reads, and small ones around the nesting target's limit (6) with
# comments, CDATA, quoted '>' and self-closing tags.
# Run as: cmake -D FOLDER=<folder> -P MakeXmlSeeds.cmake
if(NOT FOLDER)
    message(FATAL_ERROR "MakeXmlSeeds.cmake: FOLDER is not set")
endif()

function(nested out element depth)
    string(REPEAT "<${element}>" ${depth} opening)
    string(REPEAT "</${element}>" ${depth} closing)
    set(${out} "${opening}${closing}" PARENT_SCOPE)
endfunction()

foreach(depth 200 255 256 257 1000 40000)
    nested(deep a ${depth})
    file(WRITE "${FOLDER}/fuzz_settings_xml/deep-${depth}.xml"
        "<settings><gamename>Sudsby</gamename><vsyncwinmode>1</vsyncwinmode>${deep}</settings>")
    nested(anchors anchor ${depth})
    file(WRITE "${FOLDER}/fuzz_anim_xml/deep-${depth}.xml"
        "<sequence name='walk'><img name='walk.png' w='64' h='32'/><framelist>"
        "<frame x='0' y='0' w='32' h='32' regx='1' regy='2'>${anchors}</frame>"
        "<frame x='32' y='0' w='32' h='32' xform='1 0 0 1 2 3'/></framelist>"
        "<timeline name='main' frametime='50'><keyframe frame='1'/><keyframe frame='2' jumpto='0'/>"
        "</timeline></sequence>")
endforeach()
string(REPEAT "<a x='1'/>" 100 siblings)
file(WRITE "${FOLDER}/fuzz_settings_xml/wide.xml" "<settings>${siblings}</settings>")

foreach(depth 5 6 7)
    nested(deep a ${depth})
    file(WRITE "${FOLDER}/fuzz_xml_nesting/nested-${depth}.xml" "${deep}")
endforeach()
file(WRITE "${FOLDER}/fuzz_xml_nesting/constructs.xml"
    "<?xml version='1.0'?><!DOCTYPE a><a x='>' y=\"<b>\"><!-- <c><c> --><b><![CDATA[<d>]]>"
    "<?pi <e> ?><c z='1' w='2'/>&#x41;&amp;</b></a>")

# The cross-sell page: a full page, and one nested past the reader's depth limit.
file(WRITE "${FOLDER}/fuzz_xsell_page/page.xml"
    "<?xml version='1.0'?><xsell>"
    "<gameinfo description='Bubble Barn' linktext='Play' color='ff8800' link='https://example.org/a'/>"
    "<gameinfo description='Comb Quest' color='12345' link='https://example.org/b'/>"
    "<sitelink link='https://example.org/'/><centertext text1='More' text2='games'/></xsell>")
nested(deep gameinfo 300)
file(WRITE "${FOLDER}/fuzz_xsell_page/deep.xml" "<xsell>${deep}</xsell>")
