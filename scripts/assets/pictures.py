"""SVG drawings to PNG pictures.

A drawing is one picture, named after its file. A sheet is a drawing with <svg id="..."> children: each of them is a
picture of that name, and all share the sheet's <style> and <defs>. Pictures are rendered at twice their size as
"name@2x.png", and once more at their own size as "name.png" for windows that show no more than a pixel for each design
pixel, unless the picture or its sheet says data-density="1": then only "name.png" is made. An id may end in ".jpg"
where the game asks for such a name; the file is a PNG all the same, since pictures are decoded by their content.
"""

import copy
import re
import struct
import subprocess
import xml.etree.ElementTree as ElementTree
import zlib

SVG = "{http://www.w3.org/2000/svg}"
REFERENCE = re.compile(r'(?:href="#|url\(#)([\w.-]+)')
PNG_END_LENGTH = 12

ElementTree.register_namespace("", SVG[1:-1])


def read(source):
    """Yields the file name and the self-contained SVG text of every picture of a drawing or sheet."""
    root = ElementTree.parse(source).getroot()
    frames = root.findall(f"{SVG}svg[@id]")
    elements = {}
    for element in root.iterfind(".//*[@id]"):
        if elements.setdefault(element.get("id"), element) is not element:
            raise ValueError(f"the id {element.get('id')} is used twice")
    pictures = [(frame.get("id"), cut_out(frame, root, elements)) for frame in frames] or [(source.stem, root)]
    for name, picture in pictures:
        yield file_name(name, picture), text_of(picture)
        if density(picture) != "1":
            single = single_density(name, picture)
            yield file_name(name, single), text_of(single)


def render(drawing, fingerprint):
    zoom = density(ElementTree.fromstring(drawing))
    png = pipe(["rsvg-convert", "--zoom", zoom], drawing.encode())
    png = pipe(["pngquant", "--strip", "--speed", "2", "--floyd=0.4", "-"], png)
    chunk = b"tEXtComment\0" + fingerprint.encode()
    comment = struct.pack(">I", len(chunk) - 4) + chunk + struct.pack(">I", zlib.crc32(chunk))
    return png[:-PNG_END_LENGTH] + comment + png[-PNG_END_LENGTH:]


def cut_out(frame, sheet, elements):
    """One picture of a sheet with just the definitions that it uses, so that editing its neighbours leaves it alone."""
    picture = copy.deepcopy(frame)
    for placement in ("id", "x", "y"):
        picture.attrib.pop(placement, None)
    picture.set("data-density", frame.get("data-density", density(sheet)))
    picture.extend(sheet.findall(f"{SVG}style"))
    definitions = ElementTree.SubElement(picture, f"{SVG}defs")
    while True:
        present = {element.get("id") for element in picture.iter()}
        missing = sorted(set(REFERENCE.findall(text_of(picture))) - present)
        if not missing:
            return picture
        definitions.append(elements[missing[0]])


def single_density(name, picture):
    """The same drawing at one pixel for each design pixel. Its size must be whole, so that it is exactly half of the
    doubled picture and the game can take either for the other."""
    for side in ("width", "height"):
        if not re.fullmatch(r"\d+", picture.get(side, "")):
            raise ValueError(f"{name} has the {side} {picture.get(side)!r}, not a whole number of pixels")
    single = copy.deepcopy(picture)
    single.set("data-density", "1")
    return single


def density(picture):
    return picture.get("data-density", "2")


def file_name(name, picture):
    stem, _, extension = name.partition(".")
    return f"{stem}{'' if density(picture) == '1' else '@2x'}.{extension or 'png'}"


def text_of(element):
    return re.sub(r">\s+<", "><", ElementTree.tostring(element, encoding="unicode")).strip()


def pipe(command, data):
    return subprocess.run(command, input=data, capture_output=True, check=True).stdout
