#!/usr/bin/env python3
"""Writes the page as a package for learning platforms that take SCORM 1.2:
the single file as index.html, with a manifest that shows it as one item.

    makescorm.py --page vendrik.html --out vendrik-scorm.zip

As an asset the page makes no calls to the platform, which counts it done
once it is opened. It is the single file, which registers no worker: the
platform serves each version of a package from a path of its own.
"""

import argparse
import xml.etree.ElementTree as ET
import zipfile

from learningresource import DESCRIPTION, NAME

CP = "http://www.imsproject.org/xsd/imscp_rootv1p1p2"
ADLCP = "http://www.adlnet.org/xsd/adlcp_rootv1p2"
LOM = "http://www.imsglobal.org/xsd/imsmd_rootv1p2p1"
XML = "http://www.w3.org/XML/1998/namespace"
# Platforms read the attribute by this prefix, whatever the namespace says.
ET.register_namespace("", CP)
ET.register_namespace("adlcp", ADLCP)
ET.register_namespace("imsmd", LOM)
# Any fixed time will do, so that the same page gives the same package.
STAMP = (2026, 1, 1, 0, 0, 0)


def sub(parent, namespace, tag, text=None, **attributes):
    element = ET.SubElement(parent, f"{{{namespace}}}{tag}", attributes)
    element.text = text
    return element


def localized(parent, tag, texts):
    """A LOM text in each of its languages."""
    element = sub(parent, LOM, tag)
    for language, text in texts.items():
        sub(element, LOM, "langstring", text, **{f"{{{XML}}}lang": language})


def manifest(files):
    root = ET.Element(f"{{{CP}}}manifest", identifier="org.vendrik.Vendrik", version="1.0")
    metadata = sub(root, CP, "metadata")
    sub(metadata, CP, "schema", "ADL SCORM")
    sub(metadata, CP, "schemaversion", "1.2")
    general = sub(sub(metadata, LOM, "lom"), LOM, "general")
    localized(general, "title", NAME)
    localized(general, "description", DESCRIPTION)
    organization = sub(sub(root, CP, "organizations", default="vendrik"), CP, "organization", identifier="vendrik")
    sub(organization, CP, "title", NAME["de"])
    item = sub(organization, CP, "item", identifier="page_item", identifierref="page", isvisible="true")
    sub(item, CP, "title", NAME["de"])
    resource = sub(sub(root, CP, "resources"), CP, "resource", identifier="page", type="webcontent",
                   href="index.html", **{f"{{{ADLCP}}}scormtype": "asset"})
    for name in files:
        sub(resource, CP, "file", href=name)
    ET.indent(root)
    return b'<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(root, encoding="utf-8", xml_declaration=False) + b"\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    files = {"index.html": open(args.page, "rb").read()}
    entries = {"imsmanifest.xml": manifest(files), **files}
    with zipfile.ZipFile(args.out, "w") as package:
        for name, data in entries.items():
            info = zipfile.ZipInfo(name, STAMP)
            info.external_attr = 0o644 << 16
            package.writestr(info, data, zipfile.ZIP_DEFLATED, 9)


if __name__ == "__main__":
    main()
